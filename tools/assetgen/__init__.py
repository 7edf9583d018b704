"""The asset generator: pictures, sounds, fonts and the splash animation of the app."""
